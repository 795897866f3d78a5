// The screens: the menu screen, the find line and the item information
// screen, above the flows they start (menu/maintenance/) and the screen
// tools they are drawn with (menu/screentools/).
//
//   menuscreen.cpp the list area of the menu and the keys that move its highlight
//   find.cpp       the find line ("/") and its result list (find.h)
//   findmatch.cpp  the matching of the find line's words (findmatch.h)
//   iteminfo.cpp   the item information screen and its Alt-E, Alt-D and Alt-X
//                  (iteminfo.h)
#pragma once

extern short OldFirstChoice;
extern short OldCurrentChoice;

short GetUserChoice();
void DisplayChoices(int first, int current);
void UpdateDisplayedChoices(int first, int current, int oldFirst, int oldCurrent);
void PreviousChoice();
void NextChoice();
void PageUpChoice();
void PageDownChoice();
void HomeChoice();
void EndChoice();
void JumpToLetter(signed char key);
