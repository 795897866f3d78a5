// Temporary drive directories for tests: a fresh host directory per drive
// letter, mapped through the drive table in-process and through
// HARBOURNE_DRIVES for child processes.  Removed again on destruction.
#pragma once

#include <string>

class TempDrives {
public:
    explicit TempDrives(const char* letters = "CD");
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    std::string Root() const { return root_; }                 // parent of all drives
    std::string Host(char letter) const;                       // host dir of a drive
    std::string DriveTable() const { return table_; }                 // HARBOURNE_DRIVES value
    // Host path of a name relative to a drive root: Path('C', "MENU/DOSPILOT.CFG").
    std::string Path(char letter, const std::string& rel) const;

    void MakeDir(char letter, const std::string& rel) const;
    void Write(char letter, const std::string& rel, const std::string& bytes) const;
    std::string Read(char letter, const std::string& rel) const;   // "" when missing
    bool Exists(char letter, const std::string& rel) const;

private:
    std::string root_, table_, letters_;
};
