// Never reached: the duplicate definition stops the program in the start-up pass.
#include <cstdio>

int main()
{
    std::printf("entered main\n");
    return 0;
}
