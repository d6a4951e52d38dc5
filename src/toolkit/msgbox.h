// The message box with up to three buttons (left, middle, right as their number asks).
#pragma once

#include <string>
#include <vector>

#include "toolkit/toolkit.h"

// Shows the box and runs it until it is closed; the result follows the text of the
// button pressed: "Okay", "Yes", "Create", "Overwrite" 1, "No" 0, "Cancel" -1; closed
// without a button 1. Without an App the box takes its console form.
int msgbox_run(App* app, const char* title, const char* message,
               const std::vector<std::string>& buttons);
