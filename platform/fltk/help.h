// The program's help file, an HTML file shown in FLTK's help viewer. A help context number
// other than 0 opens it at the anchor "topic" followed by the number; 0 opens its contents.
#pragma once

#include <string>

namespace toolkit {

void SetHelpFile(const std::string& path);

// Does nothing while a message box is up.
void OpenHelp(int context);

}  // namespace toolkit
