// Linked before the runner's script for node. Emscripten's direct file
// access takes every file it opens for one that can seek and reads each at a
// position, which a pipe refuses ("Invalid seek"): `--events <(...)` and a
// piped /dev/stdin failed. A file that is not a regular one is read from
// where it stands instead, as the native runner reads it.
(Module['preRun'] = Module['preRun'] || []).push(function () {
  var open = FS.open;
  FS.open = function () {
    var stream = open.apply(this, arguments);
    if (stream.nfd !== undefined && !require('fs').fstatSync(stream.nfd).isFile()) stream.seekable = false;
    return stream;
  };
});
