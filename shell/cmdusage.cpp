// The usage texts of the built-in commands, one entry per command with all
// its names, and the rule for when a command's arguments ask for it.
#include "shell/cmdusage.h"

#include <cstring>
#include <string_view>

#include "shell/cmdline.h"

namespace {

struct Usage {
    const char* names;      // blank-separated, lower case: "cd chdir"
    bool program;           // shipped by DOS as a program of its own
    const char* text;
};

// Each text ends with a line end; the first line is the summary.
const Usage kUsage[] = {
    {"attrib", true,
     "Shows the attributes of files, or sets and clears them.\n\n"
     "ATTRIB [+R | -R] [[drive:][path]filename] [/S]\n\n"
     "  +R  makes the files read-only  -R  makes them writable again\n"
     "  /S  works on the matching files of every directory below too\n\n"
     "Without attributes ATTRIB lists the files with the attributes they have.\n"
     "The archive, system and hidden attributes are not kept on these drives.\n"},
    {"break", false,
     "Shows whether Ctrl+C is checked for often, or turns that on or off.\n\n"
     "BREAK [ON | OFF]\n\n"
     "BREAK alone shows the setting.\n"},
    {"call", false,
     "Runs a batch file from another one and comes back to the line after.\n\n"
     "CALL [drive:][path]filename [batch-parameters]\n\n"
     "  batch-parameters   what the called batch file gets as %1 to %9\n"},
    {"cd chdir", false,
     "Shows the current directory or changes to another one.\n\n"
     "CD [drive:][path]\n"
     "CD ..\n"
     "CHDIR [drive:][path]\n\n"
     "  ..   the directory that holds the current one\n\n"
     "CD drive: shows the current directory of that drive; CD alone shows the\n"
     "current drive and directory.\n"},
    {"chcp", false,
     "Shows the active code page, or selects one.\n\n"
     "CHCP [nnn]\n\n"
     "  nnn   the number of the code page to use; 437 is the only one here\n"},
    {"choice", true,
     "Waits for one of a set of keys; ERRORLEVEL tells which one it was.\n\n"
     "CHOICE [/C[:]keys] [/N] [/S] [/T[:]c,nn] [text]\n\n"
     "  /C[:]keys  the keys to accept (YN when not given)\n"
     "  /N         shows no list of keys and no question mark after the text\n"
     "  /S         tells upper and lower case keys apart\n"
     "  /T[:]c,nn  takes the key c after nn seconds (0 to 99) without a key\n"
     "  text       shown before the list of keys\n\n"
     "ERRORLEVEL is 1 for the first key of the set, 2 for the second, and so on.\n"},
    {"cls", false,
     "Clears the screen.\n\n"
     "CLS\n"},
    {"copy", false,
     "Copies files, or joins several files into one.\n\n"
     "COPY [/A | /B] source [/A | /B] [+ source [/A | /B] [+ ...]]\n"
     "     [destination [/A | /B]] [/V] [/Y | /-Y]\n\n"
     "  source       the file or files to copy (wildcards allowed)\n"
     "  /A           text: the copy ends at the first Ctrl+Z\n"
     "  /B           binary: every byte is copied\n"
     "  destination  the directory or file name for the new files\n"
     "  /V           checks that each new file was written correctly\n"
     "  /Y           replaces existing files without asking\n"
     "  /-Y          asks before replacing a file\n\n"
     "Name several sources joined by + and one destination to join them; the\n"
     "COPYCMD variable may hold /Y or /-Y.\n"},
    {"ctty", false,
     "Changes the device that the interpreter reads and writes.\n\n"
     "CTTY device\n\n"
     "  device   CON for the console, or NUL to read and write nothing\n"},
    {"date", false,
     "Shows the date and asks for a new one.\n\n"
     "DATE [mm-dd-yy]\n\n"
     "Press Enter to keep the date as it is.  The date of this computer itself\n"
     "is not changed here.\n"},
    {"del erase", false,
     "Deletes files.\n\n"
     "DEL [drive:][path]filename [/P]\n"
     "ERASE [drive:][path]filename [/P]\n\n"
     "  filename   the file or files to delete (wildcards allowed)\n"
     "  /P         asks before each file is deleted\n"},
    {"deltree", true,
     "Deletes a directory with every file and directory in it.\n\n"
     "DELTREE [/Y] [drive:]path [[drive:]path [...]]\n\n"
     "  /Y     deletes without asking first\n"
     "  path   the directory to delete, or files (wildcards allowed)\n"},
    {"dir", false,
     "Lists the files and directories in a directory.\n\n"
     "DIR [drive:][path][filename] [/P] [/W] [/A[[:]attributes]] [/O[[:]order]]\n"
     "    [/S] [/B] [/L]\n\n"
     "  /P   stops after each screenful\n"
     "  /W   lists names only, several to a line\n"
     "  /A   lists only files with these attributes (all files when none given):\n"
     "       D directories  R read-only  H hidden  A archive  S system\n"
     "       - before one means: without it\n"
     "  /O   sorts the list:  N by name  E by extension  D by date and time\n"
     "       S by size  G directories first;  - before one reverses it\n"
     "  /S   lists the matching files of every directory below too\n"
     "  /B   lists names only, no heading and no summary\n"
     "  /L   lists names in lower case\n\n"
     "The DIRCMD variable may hold switches to use every time.\n"},
    {"echo", false,
     "Shows a message, or turns the showing of commands on or off.\n\n"
     "ECHO [ON | OFF]\n"
     "ECHO [message]\n\n"
     "ECHO alone shows whether commands are shown.\n"},
    {"exit", false,
     "Leaves the command interpreter.\n\n"
     "EXIT [errorlevel]\n\n"
     "  errorlevel   the number to end with (the last ERRORLEVEL when not given)\n"},
    {"fc", true,
     "Compares two files and shows where they differ.\n\n"
     "FC [/A] [/C] [/L] [/LBn] [/N] [/T] [/W] [/nnnn] [drive1:][path1]file1\n"
     "   [drive2:][path2]file2\n"
     "FC /B [drive1:][path1]file1 [drive2:][path2]file2\n\n"
     "  /A     shows only the first and last line of each difference\n"
     "  /B     compares byte by byte\n"
     "  /C     ignores the case of letters\n"
     "  /L     compares as text (the default but for .EXE .COM .SYS .OBJ .LIB .BIN)\n"
     "  /LBn   looks at most n lines ahead to find the files agree again (100)\n"
     "  /N     shows line numbers\n"
     "  /T     leaves tabs as they are instead of as spaces\n"
     "  /W     compares runs of blanks and tabs as one blank\n"
     "  /nnnn  how many lines must agree after a difference (2)\n\n"
     "ERRORLEVEL is 0 when the files are the same, 1 when they differ, 2 when\n"
     "they could not be compared.\n"},
    {"find", true,
     "Looks for a text in files, or in what a command writes.\n\n"
     "FIND [/V] [/C] [/N] [/I] \"text\" [[drive:][path]filename [...]]\n\n"
     "  /V        shows the lines that do not hold the text\n"
     "  /C        shows only how many lines hold it\n"
     "  /N        shows each line's number\n"
     "  /I        ignores the case of letters\n"
     "  \"text\"    what to look for, in double quotes (\"\" for a quote in it)\n"
     "  filename  a file to look in (wildcards allowed)\n\n"
     "Without a file FIND reads its input: type NOTES.TXT | find \"x\".\n"
     "ERRORLEVEL is 0 when a line was found, 1 when none was, 2 on an error.\n"},
    {"for", false,
     "Runs a command once for each item of a set.\n\n"
     "FOR %variable IN (set) DO command [parameters]\n\n"
     "  %variable   one letter; write %%variable in a batch file\n"
     "  (set)       items or file names (wildcards allowed), between blanks\n"
     "  command     the command to run, with %variable standing for the item\n"},
    {"goto", false,
     "Goes on at the line after a label in a batch file.\n\n"
     "GOTO label\n\n"
     "  label   the name after the colon of a line such as :END\n"},
    {"help", true,
     "Shows the usage of a command, or a list of all the commands.\n\n"
     "HELP [command]\n\n"
     "  command   the command to show the usage of; command /? shows it too\n"},
    {"if", false,
     "Runs a command only when a condition holds, in a batch file.\n\n"
     "IF [NOT] ERRORLEVEL number command\n"
     "IF [NOT] string1==string2 command\n"
     "IF [NOT] EXIST filename command\n"
     "IF [NOT] STARTED command\n\n"
     "  NOT                 runs the command when the condition does not hold\n"
     "  ERRORLEVEL number   the last program ended with that number or more\n"
     "  string1==string2    the two texts are the same, case and all\n"
     "  EXIST filename      the file is there (wildcards allowed)\n"
     "  STARTED             the last program or batch file named could be started\n"},
    {"lh loadhigh", false,
     "Runs a program; DOS would load it into upper memory.\n\n"
     "LH [/L:region[,size][;...]] [/S] [drive:][path]filename [parameters]\n"
     "LOADHIGH [/L:region[,size][;...]] [/S] [drive:][path]filename [parameters]\n\n"
     "There is no upper memory here: /L and /S change nothing.\n"},
    {"md mkdir", false,
     "Makes a directory.\n\n"
     "MD [drive:]path\n"
     "MKDIR [drive:]path\n"},
    {"more", true,
     "Shows text a screenful at a time.\n\n"
     "MORE [drive:][path]filename\n"
     "MORE < [drive:][path]filename\n"
     "command | MORE\n\n"
     "After each screenful, press a key to see the next one.\n"},
    {"move", true,
     "Moves files to another directory, or renames a directory.\n\n"
     "MOVE [/Y | /-Y] [drive:][path]filename[,...] destination\n"
     "MOVE [drive:][path]dirname newname\n\n"
     "  filename      the file or files to move (wildcards allowed)\n"
     "  destination   the directory to move them to, or a new name for one file\n"
     "  /Y            replaces existing files without asking\n"
     "  /-Y           asks before replacing a file\n"},
    {"path", false,
     "Shows or sets the directories searched for programs and batch files.\n\n"
     "PATH [[drive:]path[;...]]\n"
     "PATH ;\n\n"
     "PATH ; clears the search path; PATH alone shows it.\n"},
    {"pause", false,
     "Waits for a key before the batch file goes on.\n\n"
     "PAUSE\n"},
    {"prompt", false,
     "Changes the prompt.\n\n"
     "PROMPT [text]\n\n"
     "  text   the new prompt, with these codes in it:\n"
     "  $P  current drive and path   $N  current drive   $G  >   $L  <\n"
     "  $B  |   $Q  =   $$  $       $T  time   $D  date   $V  version\n"
     "  $H  backspace   $E  escape   $_  a new line\n\n"
     "PROMPT alone puts back the prompt of the start, $P$G.\n"},
    {"rd rmdir", false,
     "Removes an empty directory.\n\n"
     "RD [drive:]path\n"
     "RMDIR [drive:]path\n"},
    {"rem", false,
     "Marks a line of a batch file as a remark, which nothing runs.\n\n"
     "REM [comment]\n"},
    {"ren rename", false,
     "Renames files.\n\n"
     "REN [drive:][path]filename1 filename2\n"
     "RENAME [drive:][path]filename1 filename2\n\n"
     "  filename2   the new name; wildcards in it keep that part of the old name\n"},
    {"set", false,
     "Shows, sets or removes environment variables.\n\n"
     "SET [variable=[string]]\n\n"
     "  variable   the name of the variable\n"
     "  string     its new value; none removes the variable\n\n"
     "SET alone shows every variable.\n"},
    {"shift", false,
     "Moves the parameters of a batch file down by one: %1 becomes %0.\n\n"
     "SHIFT\n"},
    {"sort", true,
     "Sorts lines of text.\n\n"
     "SORT [/R] [/+n] [[drive:][path]filename]\n"
     "SORT [/R] [/+n] < [drive:][path]filename\n"
     "command | SORT [/R] [/+n]\n\n"
     "  /R    sorts from Z to A\n"
     "  /+n   compares the lines from column n on\n\n"
     "Upper and lower case letters sort alike.\n"},
    {"time", false,
     "Shows the time and asks for a new one.\n\n"
     "TIME [hh:mm[:ss[.xx]]]\n\n"
     "Press Enter to keep the time as it is.  The time of this computer itself\n"
     "is not changed here.\n"},
    {"type", false,
     "Shows what a text file holds.\n\n"
     "TYPE [drive:][path]filename\n"},
    {"ver", false,
     "Shows the version of the command interpreter.\n\n"
     "VER\n"},
    {"verify", false,
     "Shows whether written files are checked, or turns that on or off.\n\n"
     "VERIFY [ON | OFF]\n\n"
     "VERIFY alone shows the setting.\n"},
    {"vol", false,
     "Shows the label and serial number of a disk.\n\n"
     "VOL [drive:]\n"},
    {"xcopy", true,
     "Copies files, and directories with what they hold.\n\n"
     "XCOPY source [destination] [/P] [/S [/E]] [/V] [/W] [/D:date] [/Y | /-Y]\n\n"
     "  source        the files to copy (wildcards allowed), or a directory\n"
     "  destination   where the copies go (the current directory when not given)\n"
     "  /P            asks before each file is copied\n"
     "  /S            copies the directories below too, except empty ones\n"
     "  /E            with /S: empty directories too\n"
     "  /V            checks that each copy was written correctly\n"
     "  /W            asks for a key before it starts\n"
     "  /D:date       copies only files changed on or after the date\n"
     "  /Y            replaces existing files without asking\n"
     "  /-Y           asks before replacing a file\n"},
};

bool HasName(const Usage& u, const std::string& name) {
    std::string_view names = u.names;
    std::string lower = Lower(name);
    while (!names.empty()) {
        size_t blank = names.find(' ');
        if (names.substr(0, blank) == lower) return true;
        if (blank == std::string_view::npos) break;
        names.remove_prefix(blank + 1);
    }
    return false;
}

const Usage* Find(const std::string& name) {
    for (const Usage& u : kUsage)
        if (HasName(u, name)) return &u;
    return nullptr;
}

}  // namespace

const char* UsageText(const std::string& name) {
    const Usage* u = Find(name);
    return u ? u->text : nullptr;
}

std::string UsageSummary(const std::string& name) {
    const char* text = UsageText(name);
    return text ? std::string(text, strcspn(text, "\n")) : "";
}

bool IsDosProgram(const std::string& name) {
    const Usage* u = Find(name);
    return u && u->program;
}

bool AsksForUsage(const std::string& name, const std::string& args) {
    if (IEquals(name, "echo")) return Trim(args) == "/?";
    bool quoted = false;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == '"') quoted = !quoted;
        if (quoted || args[i] != '/' || args[i + 1] != '?') continue;
        char after = i + 2 < args.size() ? args[i + 2] : ' ';
        if (after == ' ' || after == '\t' || after == '/') return true;
    }
    return false;
}
