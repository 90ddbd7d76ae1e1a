/*
 * Hands RunClient the whole argument list, program name included, and returns its result as the
 * exit status.
 */
#include "shell/client/client.h"

int main(int argc, char** argv) { return veltrane::RunClient({argv, argv + argc}); }
