// CHOICE: a prompt in a batch file that waits for one of a set of keys and
// sets the errorlevel to the key's place in the set.
//
//   choice /c:ync /t:n,10 Save the game
//   Save the game [Y,N,C]?
//
// The key is read from the command's input, as DOS reads it, so that
// `choice < KEYS.TXT` and `echo y| choice` answer it.
#include <cctype>
#include <string>
#include <unistd.h>

#include "platform/clock.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/interrupt.h"

namespace {

constexpr int kErrorLevelOnError = 255;

struct ChoiceArgs {
    std::string keys = "YN";
    bool showKeys = true;
    bool caseSensitive = false;
    bool timed = false;
    char defaultKey = 0;
    int seconds = 0;
    std::string text;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "/T[:]c,nn": a key, a comma and 0 to 99 seconds.
bool ParseTimeout(const std::string& value, ChoiceArgs* a) {
    std::string v = !value.empty() && value[0] == ':' ? value.substr(1) : value;
    if (v.size() < 3 || v.size() > 4 || v[1] != ',') return false;
    for (size_t i = 2; i < v.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(v[i]))) return false;
    a->timed = true;
    a->defaultKey = v[0];
    a->seconds = std::stoi(v.substr(2));
    return true;
}

// One switch, its slash taken off; false after saying what is wrong.
bool ParseSwitch(CommandContext& ctx, const std::string& sw, ChoiceArgs* a) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(sw.empty() ? 0 : sw[0])));
    std::string value = sw.size() > 1 ? sw.substr(1) : "";
    if (letter == 'C') {
        if (!value.empty() && value[0] == ':') value.erase(0, 1);
        if (value.empty()) {
            ctx.Complain("CHOICE: invalid choice switch syntax. Expected form: /C[:]choices");
            return false;
        }
        a->keys = value;
    } else if (letter == 'N' && value.empty()) {
        a->showKeys = false;
    } else if (letter == 'S' && value.empty()) {
        a->caseSensitive = true;
    } else if (letter == 'T') {
        if (!ParseTimeout(value, a)) {
            ctx.Complain("CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn");
            return false;
        }
    } else {
        ctx.Complain("CHOICE: invalid switch - /" + Upper(sw));
        return false;
    }
    return true;
}

// Switches anywhere; the text is the one run of other words, as typed,
// its quotes taken off.  A slash inside quotes belongs to the text.
bool ParseChoice(CommandContext& ctx, const std::string& args, ChoiceArgs* a) {
    size_t i = 0;
    bool textSeen = false, textEnded = false;
    std::string text;
    while (i < args.size()) {
        size_t start = i;
        while (i < args.size() && IsBlank(args[i])) ++i;
        if (i >= args.size()) break;
        if (args[i] == '/') {
            size_t end = i + 1;
            while (end < args.size() && !IsBlank(args[end]) && args[end] != '/') ++end;
            if (!ParseSwitch(ctx, args.substr(i + 1, end - i - 1), a)) return false;
            i = end;
            textEnded = textSeen;
            continue;
        }
        if (textEnded) {
            ctx.Complain("CHOICE: only one prompt string allowed. Expected Form:\n"
                         "CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]");
            return false;
        }
        if (textSeen) text += args.substr(start, i - start);   // the blanks between its words
        textSeen = true;
        bool quoted = false;
        while (i < args.size() && (quoted || (!IsBlank(args[i]) && args[i] != '/'))) {
            if (args[i] == '"')
                quoted = !quoted;
            else
                text += args[i];
            ++i;
        }
    }
    a->text = text;
    if (!a->caseSensitive) a->keys = Upper(a->keys);
    return true;
}

bool SameKey(char a, char b, bool caseSensitive) {
    if (caseSensitive) return a == b;
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// The key's place in the set, from 1; 0 when it is none of them.
int PlaceOf(const ChoiceArgs& a, int key) {
    if (key <= 0 || key > 255) return 0;
    for (size_t i = 0; i < a.keys.size(); ++i)
        if (SameKey(a.keys[i], static_cast<char>(key), a.caseSensitive)) return static_cast<int>(i) + 1;
    return 0;
}

std::string KeyList(const std::string& keys) {
    std::string list = "[";
    for (size_t i = 0; i < keys.size(); ++i) list += (i ? "," : "") + std::string(1, keys[i]);
    return list + "]?";
}

}  // namespace

// Errorlevel: the key's place; 0 when Ctrl-C broke the wait off; 255 for a
// mistake in the switches, and when the input ends with no default key
// (nobody is there to answer, and 255 takes the last branch of the usual
// "if errorlevel" ladder instead of falling through it).
void CmdChoice(CommandContext& ctx, const std::string& args) {
    ChoiceArgs a;
    if (!ParseChoice(ctx, args, &a)) {
        ctx.SetErrorLevel(kErrorLevelOnError);
        return;
    }
    int defaultPlace = a.timed ? PlaceOf(a, static_cast<unsigned char>(a.defaultKey)) : 0;
    if (a.timed && defaultPlace == 0) {
        ctx.Complain("CHOICE: Timeout default not in specified (or default) choices.");
        ctx.SetErrorLevel(kErrorLevelOnError);
        return;
    }
    // The terminal stays key by key from the prompt to the answer, so that
    // no key typed after a wrong one is echoed by the terminal itself.
    KeyByKey keyByKey(ctx.In().Fd());
    // As DOSBox shows it: a blank between the text and the list of keys,
    // none between the text and the key with /N.
    if (a.showKeys)
        ctx.Say((a.text.empty() ? "" : a.text + " ") + KeyList(a.keys));
    else
        ctx.Say(a.text);
    bool terminal = isatty(ctx.Out().Fd()) != 0;
    long long deadline = a.timed ? MillisNow() + a.seconds * 1000LL : kNoDeadline;
    for (;;) {
        int key = ctx.In().ReadKeyBefore(deadline);
        if (key == -1 && InterruptPending()) {
            ctx.Say("^C\n");
            ctx.SetErrorLevel(0);
            return;
        }
        // The time is up, or the input has ended: the default key, if any.
        int place = key == kNoKeyYet || (key == -1 && a.timed) ? defaultPlace : PlaceOf(a, key);
        if (place > 0) {
            ctx.Say(std::string(1, a.keys[place - 1]) + "\n");
            ctx.SetErrorLevel(place);
            return;
        }
        if (key == -1) {
            ctx.Say("\n");
            ctx.SetErrorLevel(kErrorLevelOnError);
            return;
        }
        if (terminal) ctx.Say("\a");              // not one of the keys
    }
}
