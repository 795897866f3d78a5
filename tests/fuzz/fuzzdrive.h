// A temporary drive C for the fuzz targets, with the headless backend, so
// that each input is read through the same file layer the menu uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Maps drive C to a fresh temporary directory (once) with C:\MENU\ and
// C:\BATCH\, and returns the host path of C's root.
const std::string& FuzzDriveRoot();

// Writes the input as the file `rel` below drive C ("BATCH/FUZZ.BAT").
void WriteFuzzFile(const char* rel, const uint8_t* data, size_t size);

// Stops the fuzzer with a crash when a reader broke one of its promises.
void FuzzCheck(bool ok, const char* what);
