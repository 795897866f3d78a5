@echo off
rem        Harbourne
rem   EXECUTE driveletter: \path\ filename [options....]
rem   Called by RUNPROG.BAT: starts the program from its own drive and
rem   directory, then comes back to the drive and directory it came from.
rem   SAVEDIR is named by its full path: a bare "savedir" would find the
rem   SAVEDIR.BAT of the last choice first whenever the batch directory is
rem   the current one, and run that in place of this file.  Where it is
rem   not there (the menu kept elsewhere), that shows until a key is pressed.
C:\MENU\SAVEDIR
if not started pause
%1
cd %2
call %1%2%3 %4 %5 %6 %7
rem   A program that could not start leaves its message on the screen
rem   until a key is pressed; the menu would clear it at once.
if not started pause
call savedir.bat
