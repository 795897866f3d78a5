// RUNPROG.BAT as the menu program generates it for an X drive list
// (LF line ends; the tests write it out as DOS text).
#pragma once

#include <string>

inline std::string RunProgText(const std::string& xDrives) {
    std::string t =
        "@echo off\n\n"
        "rem        Harbourne\n\n"
        "rem   RunProg BATCH subroutine\n"
        "rem   FORMAT: (from Batch file)\n"
        "rem       CALL RUNPROG description driveletter: path filename [options....]\n"
        "rem   driveletter can be X, as defined in the Menu configuration file\n"
        "rem   filename must have no file extension\n\n";
    t += "if \"%2\"==\"X:\" goto Check" + xDrives.substr(0, 1) + "\n";
    t += "rem   Look for the program on a specific drive only\n"
         "if not exist %2%3%4.* goto NotHere\n"
         "call execute %2 %3 %4 %5 %6 %7 %8\n"
         "goto RPEnd\n\n";
    for (size_t k = 0; k < xDrives.size(); ++k) {
        std::string d(1, xDrives[k]);
        std::string next = k + 1 < xDrives.size() ? "Check" + xDrives.substr(k + 1, 1) : "NotHere";
        t += ":Check" + d + "\n";
        t += "if not exist " + d + ":%3%4.* goto " + next + "\n";
        t += "call execute " + d + ": %3 %4 %5 %6 %7 %8\n";
        t += "goto RPEnd\n\n";
    }
    t += ":NotHere\necho Sorry! %1 is not available\npause\n\n:RPEnd\n";
    return t;
}
