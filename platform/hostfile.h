// Replacing a host file whole, by its host path, for the parts of the
// system that keep files of their own outside the drives (the command
// interpreter's history).
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>

// `write` fills a temporary file beside `path`; once it has succeeded and
// the text is on disk, the temporary is renamed over `path`, so a reader
// sees the old file or the new one, never a part.  A symbolic link at
// `path` is replaced by the new file: what it pointed to is left as it was.
// The new file gets `mode`.  False, with `path` as it was and no temporary
// left, when anything fails.
bool ReplaceHostFile(const std::string& path, mode_t mode, const std::function<bool(FILE*)>& write);
