// The tools' reports and error lines are compared byte for byte across
// platforms, so their standard streams are written exactly as the program
// writes them.
#pragma once

// Puts standard output and standard error into binary mode where the C
// library would otherwise translate each newline (Windows: into CR LF);
// elsewhere it does nothing. A console shows a bare LF as a new line too.
void writeStandardStreamsAsBytes();
