// plan_save_child TARGET FIRST SECOND: saves the bytes of the files FIRST
// and SECOND over TARGET by turns, as a plan is saved, until it is killed.
// It writes "r" to stdout before the first save and "s" after each one
// that is complete, so the parent knows which content TARGET must hold.

#include "planner/plan_file.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string bytesOf(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const wxString target = wxString::FromUTF8(argv[1]);
    const std::string contents[2] = {bytesOf(argv[2]), bytesOf(argv[3])};
    if (contents[0].empty() || contents[1].empty() || ::write(1, "r", 1) != 1)
        return 1;
    for (long n = 0;; ++n) {
        if (!writePlanBytes(target, contents[n % 2]).written)
            return 1;
        if (::write(1, "s", 1) != 1)
            return 1;
    }
}
