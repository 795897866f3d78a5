@ECHO OFF
REM Sub-Menu: TOOLS
echo Opening the notebook...
CALL RUNPROG Note_Book X: \TOOLS\ NOTES    
echo Notebook closed.
