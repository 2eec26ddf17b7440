// The PC speaker, driven by channel 2 of the timer: a beep starts at once
// and is switched off by the first speaker_update after its end, so that the
// program goes on meanwhile. Every wait loop of the machine calls the update.
#pragma once

namespace kombi::dos {

void speaker_beep();     // about 800 Hz for about a quarter of a second
void speaker_update();   // silences a beep whose time is up
void speaker_silence();  // silences it now

}  // namespace kombi::dos
