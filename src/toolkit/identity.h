// The program's name and desktop window title, as app_set_identity last set them.
#pragma once

const char* app_program_name();
const char* app_title();
