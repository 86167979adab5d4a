#include <cstdio>

int main()
{
    std::fputs("twinhound-cli: not built yet\n", stderr);
    return 1;
}
