// Everything a program built on the toolkit uses, in one include: the screen
// primitives, boxes and the window stack, the mouse, the input wait and the
// menu, the start-up, the field editor, the string and window helpers and the
// dialogs. The machines have their own headers: kombi/terminal.h for the
// terminal, kombi/testing/memory_machine.h for tests.
#pragma once

#include "kombi/box.h"
#include "kombi/choice_box.h"
#include "kombi/colorattr.h"
#include "kombi/decimal.h"
#include "kombi/dialogs.h"
#include "kombi/fatal_error.h"
#include "kombi/field_editor.h"
#include "kombi/input_wait.h"
#include "kombi/machine.h"
#include "kombi/menu.h"
#include "kombi/message_box.h"
#include "kombi/mouse.h"
#include "kombi/program_state.h"
#include "kombi/qfill.h"
#include "kombi/qprint.h"
#include "kombi/qsave.h"
#include "kombi/screen.h"
#include "kombi/startup.h"
#include "kombi/string_helpers.h"
#include "kombi/table.h"
#include "kombi/text.h"
#include "kombi/the_machine.h"
#include "kombi/window.h"
#include "kombi/window_helpers.h"
#include "kombi/wprint.h"
