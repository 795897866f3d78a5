#include "shell/session.h"

#include <random>

std::string NewSessionName() {
    static const char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device random;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string name = "HB";
    for (int i = 0; i < 6; ++i) name += kChars[pick(random)];
    return name;
}
