// Opening the file or device that a redirection names.
#pragma once

#include <string>

// A descriptor for `name` as DOS takes it ("NUL" and the other devices,
// the name cut to 8.3), -2 for the console, or -1 with the message that
// says why not ("File not found - X", "Access denied - X").
int OpenRedirection(std::string name, bool write, bool append, std::string* why);
