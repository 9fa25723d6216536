// The one place where the windows of every subsystem plug into the frame.
void registerWindows()
{
}
