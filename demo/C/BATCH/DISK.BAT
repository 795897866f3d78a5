@ECHO OFF
REM Sub-Menu: TOOLS
CALL RUNPROG Disk_Space C: \LINUX\ DF -h   
pause
