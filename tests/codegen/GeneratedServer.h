// Building and running a generated C++ server project in the tests: every file compiled on its own
// with warnings as errors, the objects linked against our own address space through the server of
// the stubs (stubs/Server_t.cpp), and the server run once in its folder.
#pragma once

#include <string>

namespace generated {

// Compiles every source of the folder into an object and checks every header on its own (a unit
// that includes only it), with -std=c++17 -Wall -Wextra -Werror, then links the objects into
// ".build/ua_server". The compiler's messages of failed files go to output.
bool BuildServer(const std::string& folder, std::string& output);
// The same warnings check of every source and header with clang++, syntax only. False with a
// message when clang++ is not installed.
bool CheckWithClang(const std::string& folder, std::string& output);
// Runs the built server once in the folder; its exit status. It writes its address space to
// "server_address_space.xml" there (stubs/Server_t.cpp).
int RunServer(const std::string& folder, std::string& output);

} // namespace generated
