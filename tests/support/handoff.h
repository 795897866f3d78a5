// The hand-off files the menu writes when it runs under harbourne, each
// session with a file of its own in the batch directory (HB3F9Q2A.BAT),
// for the end-to-end tests that read them back.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// LASTCHCE.BAT as a session writes it: on into the caller's own file, then
// the position lines for a caller without one.
inline std::string SharedHandOff(const std::string& positionLines, const std::string& batchDir = "C:\\BATCH\\") {
    return "@echo off\r\nif exist " + batchDir + "%HBSESSION%.BAT " + batchDir + "%HBSESSION%.BAT\r\n" +
           positionLines;
}

// "set SMD=..." to "set FC=...", each line ended by CR LF.
inline std::string PositionLines(int depth, const std::string& subMenu, int current, int first) {
    return "set SMD=" + std::to_string(depth) + "\r\nset SM=" + subMenu + "\r\nset CC=" + std::to_string(current) +
           "\r\nset FC=" + std::to_string(first) + "\r\n";
}

// The session files in a host batch directory, by name.
inline std::vector<std::string> SessionFiles(const std::string& hostBatchDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(hostBatchDir, ec)) {
        std::string name = e.path().filename().string();
        if (name.size() == 12 && name.compare(0, 2, "HB") == 0 && name.compare(8, 4, ".BAT") == 0)
            names.push_back(name);
    }
    return names;
}

// A session file without its first two lines ("@echo off" and the line
// naming its owner): the position lines and the call, if any.
inline std::string SessionHandOffBody(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line, body;
    for (int n = 0; std::getline(in, line); ++n)
        if (n >= 2) body += line + "\n";
    return body;
}
