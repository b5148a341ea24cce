#pragma once
// The Speech Dispatcher daemon behind reading aloud, as a process: whether
// one listens at the client's socket, starting one there the way the client
// library would, and a watch over one this program started (Speech
// Dispatcher 0.11 can hang for ever in its own shutdown; see
// watchAfterProgram). The connection itself, and the phrases, are the
// speaker's (speech.h). Everything here may wait: it is called from the
// speech thread only.

#include <QString>

#include <chrono>

#include <sys/types.h>

namespace speechdaemon {

// Whether anything listens at the socket: only then is a daemon started, as
// the client library would. One that accepts and never answers counts as
// listening (and fails by the speaker's ready bound), and is not replaced.
bool listening(const char *socketPath);
// Waits up to `bound` for something to listen at the socket.
bool listensWithin(const char *socketPath, std::chrono::milliseconds bound);
// Starts `daemon` at the socket and waits until it listens. Empty on
// success, else the reason (for the maintainer's log).
QString start(const QString &daemon, const char *socketPath);
// The daemon started for the socket, or 0.
pid_t startedFor(const char *socketPath);
// Forks a watcher that outlives the program: some seconds after the
// program's end, a daemon still there that no longer answers is killed
// with its modules.
void watchAfterProgram(pid_t daemon, const char *socketPath);

} // namespace speechdaemon
