"""Writes the site's files into one zip with index.html at its root, as hosts
of web games take a game: the same files give the same bytes, whoever builds
them when (one fixed time and mode for every file, the order given).

    SiteZip.py OUTPUT.zip FOLDER NAME...
"""

import os
import sys
import zipfile

# The earliest time a zip can hold.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def main():
    output, folder, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    part = output + ".part"
    with zipfile.ZipFile(part, "w") as archive:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            info.create_system = 3  # Unix, so that the mode below is read
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(part, output)


if __name__ == "__main__":
    main()
