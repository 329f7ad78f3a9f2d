/*
 * Passes the command line to app::Run and returns its exit code.
 */
#include "app/app.h"

int main(int argc, char** argv)
{
    return app::Run(argc, argv);
}
