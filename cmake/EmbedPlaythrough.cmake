# Writes the playthrough's events file into a C++ source as bytes, so that
# the page carries it and fetches nothing: cmake -DINPUT=... -DOUTPUT=... -P.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
                     bytes "${bytes}")
file(WRITE ${OUTPUT}.new "// Made from data/playthrough.events by cmake/EmbedPlaythrough.cmake.\n"
     "#include \"modes/Playthrough.h\"\n"
     "namespace {\nconst char bytes[] = {\n${bytes}0};\n}  // namespace\n"
     "const char* const builtInPlaythrough = bytes;\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
