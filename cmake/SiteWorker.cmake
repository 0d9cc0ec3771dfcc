# Writes the site's service worker from its template: the site's files with
# the SHA-256 of each, and the build's name, the first 16 hex digits of a
# SHA-256 of that list, so the same files give the same worker byte for byte
# and any changed file gives a new one.
#   cmake -DSITE=FOLDER -DFILES=NAME,NAME,... -DTEMPLATE=worker.js -DOUTPUT=FOLDER/worker.js -P SiteWorker.cmake
string(REPLACE "," ";" names "${FILES}")
set(entries)
set(listing "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} digest)
  list(APPEND entries "  ['${name}', '${digest}']")
  string(APPEND listing "${digest}  ${name}\n")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING ${build} 0 16 SITE_BUILD)
list(JOIN entries ",\n" SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT}.new @ONLY)
file(RENAME ${OUTPUT}.new ${OUTPUT})
