// The tools' reports are compared byte for byte across platforms, so their
// standard output is written exactly as the program writes it.
#pragma once

// Puts standard output into binary mode where the C library would otherwise
// translate each newline (Windows: into CR LF); elsewhere it does nothing.
void writeStandardOutputAsBytes();
