// Everything a program built on the toolkit uses, in one include: the screen
// primitives, boxes and the window stack, the mouse, the input wait and the
// menu, the start-up, the field editor, the string and window helpers and the
// dialogs. The machines have their own headers, each with the same
// run(Program) (kombi/base/program.h): kombi/terminal/terminal.h for the
// terminal, kombi/web/web.h for a page, kombi/windows/windows.h for the
// Windows console, kombi/dos/dos.h for DOS; kombi/memory/memory_machine.h
// for tests.
#pragma once

#include "kombi/base/decimal.h"
#include "kombi/base/machine.h"
#include "kombi/base/text.h"
#include "kombi/base/the_machine.h"
#include "kombi/interaction/input_wait.h"
#include "kombi/interaction/menu.h"
#include "kombi/screen/colorattr.h"
#include "kombi/screen/fatal_error.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/screen/qsave.h"
#include "kombi/screen/screen.h"
#include "kombi/screen/table.h"
#include "kombi/services/box_look.h"
#include "kombi/services/check_list.h"
#include "kombi/services/choice_box.h"
#include "kombi/services/dialogs.h"
#include "kombi/services/field_editor.h"
#include "kombi/services/form.h"
#include "kombi/services/gauge.h"
#include "kombi/services/list_box.h"
#include "kombi/services/message_box.h"
#include "kombi/services/program_state.h"
#include "kombi/services/string_helpers.h"
#include "kombi/services/text_view.h"
#include "kombi/services/window_helpers.h"
#include "kombi/startup/startup.h"
#include "kombi/window/box.h"
#include "kombi/window/mouse.h"
#include "kombi/window/window.h"
#include "kombi/window/wprint.h"
