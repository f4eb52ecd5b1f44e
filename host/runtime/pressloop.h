// The pump of a polling loop that runs inside a press handler (a held scroll button, a thumb
// drag): it delivers what is pending and, when nothing is, gives the host's press-loop hook its
// turn, so that the release and the pointer's moves can still arrive. Plain DoEvents stays as
// it is.
#pragma once

#include <functional>

namespace runtime {

// One round of such a loop. Without a hook an idle round moves the virtual clock 1 ms (or to
// the next timer, if sooner). Returns false when nothing more will ever come: the loop then
// ends as if the button were released.
bool PumpPressLoop();

// The host's turn in an idle round; it returns false when nothing more will come. Empty: none.
void SetPressLoopHook(std::function<bool()> hook);

}  // namespace runtime
