// The application's quit, as native modules see it. Once begun, transfers stop at their next
// progress check, child programs are killed, and files of unfinished work that are still on
// disk are removed, so a quit under load leaves neither processes nor half files behind.
//
// Thread contract: every function may be called from any thread.
#pragma once

#include <filesystem>

namespace nobra::shutdown {

// Marks the quit (transfers see it through requested()) and kills the running child programs.
// Later calls change nothing.
void begin();

// Whether the quit has begun. Cheap; transfers ask it about once a second.
bool requested();

// Removes every tracked partial file still on disk (see partial_files.h). Called once the
// command tasks have ended, or the wait for them ran out.
void remove_leftovers();

}  // namespace nobra::shutdown
