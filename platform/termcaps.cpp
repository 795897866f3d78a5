// Reading the terminfo entry.  Only ncurses' terminfo library is used (the
// capability strings and their parameters): the screen model, the diffing
// and the terminal modes are the platform's own, so ncurses' screen
// management would only stand between the virtual screen and the terminal.
#include "platform/termcaps.h"

#include "platform/keyboard.h"

#include <term.h>

namespace {

// Delays ($<5>) are for terminals of the past; sent as they are they would
// show, and padding characters would be NUL bytes.
std::string WithoutDelays(const char* s) {
    std::string out;
    for (; *s; s++) {
        if (s[0] == '$' && s[1] == '<') {
            const char* end = s + 2;
            while (*end && *end != '>') end++;
            if (*end == '>') {
                s = end;
                continue;
            }
        }
        out += *s;
    }
    return out;
}

// The capability, or "" when the entry lacks it.
std::string Str(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
    return WithoutDelays(s);
}

// The capability when the entry has it, else the fallback kept.
void Take(std::string& into, const char* name) {
    std::string s = Str(name);
    if (!s.empty()) into = s;
}

struct KeyCap {
    const char* name;
    int code;
};

// Keypad keys in application mode (ka1 .. kc3) are the keypad's own codes
// with Num Lock on: the scan code moves the highlight, the digit types.
const KeyCap kKeyCaps[] = {
    {"kcuu1", KEY_UP}, {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME}, {"kend", KEY_END}, {"kpp", KEY_PGUP}, {"knp", KEY_PGDN},
    {"kich1", KEY_INS}, {"kdch1", KEY_DEL}, {"kcbt", KEY_SHIFT_TAB}, {"kent", KEY_ENTER},
    {"ka1", 0x4737}, {"ka3", 0x4939}, {"kb2", 0x4C35}, {"kc1", 0x4F31}, {"kc3", 0x5133},
    {"kf1", 0x3B00}, {"kf2", 0x3C00}, {"kf3", 0x3D00}, {"kf4", 0x3E00}, {"kf5", 0x3F00},
    {"kf6", 0x4000}, {"kf7", 0x4100}, {"kf8", 0x4200}, {"kf9", 0x4300}, {"kf10", 0x4400},
};

void ReadColours(TermCaps& caps) {
    int colours = tigetnum(const_cast<char*>("colors"));
    std::string setaf = Str("setaf"), setab = Str("setab");
    if (colours < 8 || setaf.empty() || setab.empty()) {
        caps.setaf.clear();
        caps.setab.clear();
        caps.colours = 0;
        caps.ansiColours = false;
        return;
    }
    caps.setaf = setaf;
    caps.setab = setab;
    caps.colours = colours >= 16 ? 16 : 8;
    caps.ansiColours = CapParam(setaf, 1) == "\x1b[31m" && CapParam(setab, 1) == "\x1b[41m";
}

void ReadCursor(TermCaps& caps, const char* term) {
    Take(caps.civis, "civis");
    Take(caps.cnorm, "cnorm");
    // Cursor shapes: the entry's Ss/Se when it names them; the Linux
    // console has no such control at all.
    std::string ss = Str("Ss"), se = Str("Se");
    if (!ss.empty()) caps.underlineCursor = CapParam(ss, 3);
    if (!se.empty()) caps.shapeReset = se;
    if (std::string(term).rfind("linux", 0) == 0) caps.underlineCursor = caps.shapeReset = "";
}

}  // namespace

std::string CapParam(const std::string& cap, int p1, int p2) {
    const char* s = tiparm(cap.c_str(), p1, p2);
    return s ? std::string(s) : std::string();
}

TermCaps LoadTermCaps(const char* term) {
    TermCaps caps;
    if (term == nullptr || *term == '\0') return caps;
    int err = 0;
    if (setupterm(term, -1, &err) != 0) return caps;   // OK is 0
    caps.canAddress = !Str("cup").empty() && !Str("clear").empty();
    Take(caps.cup, "cup");
    Take(caps.clear, "clear");
    if (!Str("kmous").empty()) {
        caps.mouseOn = "\x1b[?1000;1006h";
        caps.mouseOff = "\x1b[?1000;1006l";
    }
    Take(caps.sgr0, "sgr0");
    Take(caps.blink, "blink");
    Take(caps.rev, "rev");
    Take(caps.bold, "bold");
    ReadColours(caps);
    ReadCursor(caps, term);
    caps.smkx = Str("smkx");
    caps.rmkx = Str("rmkx");
    caps.bce = tigetflag(const_cast<char*>("bce")) > 0;
    caps.ech = Str("ech");
    caps.el = Str("el");
    caps.dch = Str("dch");
    caps.ich = Str("ich");
    caps.dch1 = Str("dch1");
    caps.ich1 = Str("ich1");
    for (const KeyCap& k : kKeyCaps) {
        std::string bytes = Str(k.name);
        if (!bytes.empty()) caps.keys.push_back({bytes, k.code});
    }
    del_curterm(cur_term);
    return caps;
}
