#pragma once

#include <memory>

// Frees what a finished document held on a thread of its own, so that the caller (the window,
// the next document) goes on at once: the objects of a document of thousands of pages take a
// good part of a second to free. What is handed over must be used by nothing else. At the
// program's exit the thread ends, and what it has not freed yet is freed by the exit.
void releaseInBackground(std::shared_ptr<void> held);
