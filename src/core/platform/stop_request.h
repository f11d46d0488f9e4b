#pragma once
// The user's request to stop a program that runs until told to: SIGINT or SIGTERM, on Windows Ctrl+C
// or Ctrl+Break.
namespace dsptune {

class StopRequest {
  public:
    // Make it before starting any thread: on POSIX systems the signals are blocked here, so every
    // thread started later inherits the mask and only Wait takes them.
    StopRequest();
    // Returns once a stop was requested.
    void Wait();
};

}  // namespace dsptune
