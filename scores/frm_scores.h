// The high-score dialog frmScores, which ShowHighScores opens.
#pragma once

// Hands the dialog and the message box to the table; until the front end calls this at
// start-up, no dialog opens.
void InstallScoreDialog();

// The program is ending: a name asked for and not entered yet is entered now as typed so far,
// and saved, since a name is always entered once asked for.
void EnterNameTypedSoFar();
