#pragma once

#include <memory>

// Frees what a finished document held on a thread of its own, so that the caller (the window,
// the next document) goes on at once: the objects of a document of thousands of pages take a
// good part of a second to free. What is handed over must be used by nothing else. The
// thread ends at the program's exit, once everything handed to it is freed.
void releaseInBackground(std::shared_ptr<void> held);
