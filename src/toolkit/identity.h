// The program's name, as app_set_identity last set it, for the toolkit's messages.
#pragma once

const char* app_program_name();
