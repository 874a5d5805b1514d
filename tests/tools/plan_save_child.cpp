// plan_save_child PATH: saves the crash test's plans over PATH by turns
// until it is killed. It writes "r" to stdout before the first save and
// "s" after each one that is complete, so the parent knows which content
// the file must hold.

#include "tests/tools/plan_save_child.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const wxString path = wxString::FromUTF8(argv[1]);
    const PlanFileData plans[2] = {crashPlan(1), crashPlan(2)};
    if (::write(1, "r", 1) != 1)
        return 1;
    for (long n = 1;; ++n) {
        if (!writePlanFile(path, plans[(n - 1) % 2]).written)
            return 1;
        if (::write(1, "s", 1) != 1)
            return 1;
    }
}
