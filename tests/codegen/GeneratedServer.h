// Building and running a generated C++ server project in the tests: compiled with warnings as errors
// and without sanitizers, the objects linked against our own address space through the server of
// the stubs (stubs/Server_t.cpp), and the server run once in its folder.
#pragma once

#include <string>

namespace generated {

// Compiles the sources of the folder with -std=c++17 -Wall -Wextra -Werror, the class files
// ("type_*.cpp") together in a few units and every other source in its own, then links the objects
// into ".build/ua_server". The compiler's messages of failed units go to output.
bool BuildServer(const std::string& folder, std::string& output);
// The same warnings check with clang++, syntax only: the sources in the same units, every header on
// its own (a unit that includes only it). False with a
// message when clang++ is not installed.
bool CheckWithClang(const std::string& folder, std::string& output);
// Runs the built server once in the folder; its exit status. It writes its address space to
// "server_address_space.xml" there (stubs/Server_t.cpp).
int RunServer(const std::string& folder, std::string& output);

} // namespace generated
