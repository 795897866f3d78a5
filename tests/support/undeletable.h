// A file that no deletion can take, for the cases where a walk must stop
// at a file it cannot delete: the immutable flag, which even root cannot
// delete past.
#pragma once

#include <string>

// Sets (`on`) or clears the immutable flag of `path`; false where the file
// system has no such flag or it could not be changed.
bool MakeUndeletable(const std::string& path, bool on);
