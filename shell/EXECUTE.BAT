@echo off
rem        Harbourne
rem   EXECUTE driveletter: \path\ filename [options....]
rem   Called by RUNPROG.BAT: starts the program from its own drive and
rem   directory, then comes back to the drive and directory it came from.
savedir
%1
cd %2
call %1%2%3 %4 %5 %6 %7
call savedir.bat
