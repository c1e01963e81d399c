#pragma once

#include <memory>

// Frees what a finished document held on a thread of its own, so that the caller (the window,
// the next document) goes on at once: the objects of a document of thousands of pages take a
// good part of a second to free. What is handed over must be used by nothing else.
//
// Documents are freed one after the other, and at most two wait for their turn: a caller that
// hands over a third waits until the document being freed is done. Waiting costs it less than
// freeing its own document would (the one being freed is partly freed already), and it bounds
// the memory of a drop of many large files at the documents being stamped, freed and waiting.
//
// The program's end does not wait for the thread: the driver and the application end the
// process once their own work is done (endProgram), and the system takes back what is not
// freed yet.
void releaseInBackground(std::shared_ptr<void> held);
