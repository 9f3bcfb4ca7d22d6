#pragma once
// Children a test forks (a second program, a program that ends while holding
// something). A child's output goes nowhere, so that one left behind never
// holds the test runner's output open (the runner waits for its end); each
// child not yet waited for is killed and reaped when its Children goes out of
// scope, which an assertion that ends the test early does too.
#include <sys/types.h>

#include <vector>

namespace testing_support {

class Children {
public:
    Children() = default;
    ~Children();
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;

    // fork(): 0 in the child (its standard output and error on /dev/null),
    // the child's process id in the test (kept until it is waited for), -1
    // when no child could be made
    pid_t fork();
    // Waits for a child of these and forgets it: its wait status, -1 when it
    // is none of these.
    int wait(pid_t child);
    // Kills and reaps every child not waited for yet.
    void end_all();

private:
    std::vector<pid_t> running_;
};

}  // namespace testing_support
