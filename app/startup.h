// The start-up: truth values, key codes, display type, colour scheme, cursor
// settings, window tables and the ready flags. Every program built on the
// toolkit runs it first.
#pragma once

namespace kombi {

void STARTUP();

}  // namespace kombi
