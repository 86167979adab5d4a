// Linked with every object of the window-free libraries, whole, and QtCore only: that the link
// succeeds is the check. The program itself does nothing.
int main()
{
    return 0;
}
