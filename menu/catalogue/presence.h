// Is a RunProg item's program on the configured drives?
#pragma once

short ProgramFound(const char* drive, const char* directory, const char* program);
short FoundOnStandardDrives(const char* name);
short FoundOnDrive(const char* drive, const char* name);
short SpecificFileFound(const char* fileName);
