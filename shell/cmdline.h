// Taking a command line apart: substitution of batch parameters and
// variables, pipes, redirections and arguments.  Pure functions over
// strings, so that the rules can be tested on their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

std::string Upper(std::string s);
std::string Lower(std::string s);
bool IEquals(const std::string& a, const std::string& b);
std::string TrimLeft(const std::string& s);
std::string Trim(const std::string& s);

// Looks a variable up; false when it is not set.
using VarLookup = std::function<bool(const std::string& name, std::string* value)>;

// A batch line: %0-%9 from `params` starting at `shift` (an absent one is
// empty), %NAME% from `lookup` (unset is empty), %% is one percent sign.  A
// lone % with no closing one is dropped, as DOS does.
std::string SubstituteBatch(const std::string& line, const std::vector<std::string>& params,
                            size_t shift, const VarLookup& lookup);
// A line typed at the prompt: only %NAME% of variables that are set; any
// other percent sign stays as typed.
std::string SubstitutePrompt(const std::string& line, const VarLookup& lookup);

// Split at '|' outside double quotes.
std::vector<std::string> SplitPipes(const std::string& line);

struct Redirections {
    std::string in;          // "" when none
    std::string out;         // "" when none
    bool append = false;
};
// Removes "<file", ">file" and ">>file" (outside quotes) from a segment;
// the last of each kind counts.  Returns what is left of the command.
std::string ExtractRedirections(const std::string& segment, Redirections* r);

// Batch parameters: words separated by blanks; one that begins with a
// double quote runs to the closing quote, blanks included, and %1 gives it
// back without its quotes.  A quote inside a word is an ordinary character.
std::vector<std::string> SplitParams(const std::string& text);
// Arguments for a host program: words separated by blanks, where quotes
// anywhere group blanks without being passed on, as a C start-up code
// reads a DOS command tail.
std::vector<std::string> SplitHostArgs(const std::string& text);

// Blanks and the characters DOS takes for them between the words of a
// command: `=`, `,` and `;`.
bool IsDelimiter(char c);

// The label a batch line names, as "goto" compares it: after the colon
// and any delimiters, the name up to the next delimiter, in upper case and
// cut to DOS's 8 characters (":== end ==" is END).  "" when the line is no
// label.
std::string LabelName(const std::string& line);
// The label "goto" is given, compared in the same way ("goto :end").
std::string GotoLabel(const std::string& args);

// The command word at the start of `line` (leading blanks skipped) and what
// follows it, unchanged.
void SplitCommand(const std::string& line, std::string* word, std::string* rest);
