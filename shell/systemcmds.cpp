// The built-in commands of the system's settings: PROMPT, BREAK, VERIFY,
// CHCP, CTTY, VOL, and LH (LOADHIGH), with MS-DOS 6.22's messages.
#include <cctype>
#include <string>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"

void CmdPrompt(CommandContext& ctx, const std::string& args) {
    // "prompt" alone goes back to the default prompt ($P$G).
    std::string promptText = TrimLeft(args);
    if (!promptText.empty() && promptText[0] == '=') promptText = TrimLeft(promptText.substr(1));
    ctx.SetVar("PROMPT", Trim(promptText).empty() ? "" : promptText);
}

namespace {

// BREAK and VERIFY: "BREAK is off", or ON or OFF to set it.
void OnOffSwitch(CommandContext& ctx, const std::string& args, CommandContext::Switch which, const char* name) {
    std::string word = Lower(Trim(args));
    if (word.empty()) {
        ctx.Say(std::string(name) + (ctx.SwitchOn(which) ? " is on\n" : " is off\n"));
    } else if (word == "on" || word == "off") {
        ctx.SetSwitch(which, word == "on");
    } else {
        ctx.Complain("Must specify ON or OFF");
        ctx.Fail();
    }
}

}  // namespace

void CmdBreak(CommandContext& ctx, const std::string& args) {
    OnOffSwitch(ctx, args, CommandContext::Switch::Break, "BREAK");
}

void CmdVerify(CommandContext& ctx, const std::string& args) {
    OnOffSwitch(ctx, args, CommandContext::Switch::Verify, "VERIFY");
}

// Code page 437 is the only one prepared: the screen shows it.
void CmdChcp(CommandContext& ctx, const std::string& args) {
    std::string page = Trim(args);
    size_t significant = page.find_first_not_of('0');
    if (page.empty()) {
        ctx.Say("Active code page: 437\n");
    } else if (significant == std::string::npos || page.substr(significant) != "437") {
        ctx.Complain("Invalid code page");
        ctx.Fail();
    }
}

// The console as a device: CON, or NUL to lose what is written and give
// the end of the input to what reads.  Ports and printers are no console
// here.
void CmdCtty(CommandContext& ctx, const std::string& args) {
    std::string device = Upper(Trim(args));
    if (!device.empty() && device.back() == ':') device.pop_back();
    if (device == "CON" || device == "NUL") {
        ctx.SetConsoleNul(device == "NUL");
    } else if (device.empty()) {
        ctx.Complain("Required parameter missing");
        ctx.Fail();
    } else {
        ctx.Complain("Invalid device");
        ctx.Fail();
    }
}

void CmdVol(CommandContext& ctx, const std::string& args) {
    std::string word = Trim(args);
    int drive = GetDisk();
    if (!word.empty()) {
        if (word.size() != 2 || word[1] != ':' || !std::isalpha(static_cast<unsigned char>(word[0]))) {
            ctx.Complain("Invalid drive");
            ctx.Fail();
            return;
        }
        drive = std::toupper(static_cast<unsigned char>(word[0])) - 'A';
    }
    std::string serial = VolumeSerialNumber(drive);
    if (serial.empty()) {
        ctx.Complain("Invalid drive");
        ctx.Fail();
        return;
    }
    std::string letter(1, static_cast<char>('A' + drive));
    ctx.Say("\n Volume in drive " + letter + " has no label\n Volume Serial Number is " + serial + "\n");
}

// LOADHIGH [/L:region[,size][;...]] [/S] program: there is no upper
// memory here, so the switches mean nothing and the program just runs.
void CmdLoadHigh(CommandContext& ctx, const std::string& args) {
    std::string rest = TrimLeft(args);
    while (rest.size() >= 2 && rest[0] == '/' && (std::toupper(static_cast<unsigned char>(rest[1])) == 'L' ||
                                                  std::toupper(static_cast<unsigned char>(rest[1])) == 'S')) {
        std::string word = FirstWord(rest);
        rest = TrimLeft(rest.substr(rest.find(word) + word.size()));
    }
    if (!rest.empty()) ctx.FollowWith(rest, false);
}
