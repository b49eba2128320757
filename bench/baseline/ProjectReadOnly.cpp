// project_read_only FILE: reads a project file into a workbook with the core's reader, as every
// dulo command starts, and stops there. The yardstick of how long a large export may take: the
// export of a project should cost about as much again as reading it (bench/cli_bench.cpp).

#include "files/DULOProjectReader.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: project_read_only FILE\n", stderr);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    std::string bytes;
    char buffer[64 * 1024];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    const DULOProjectReadResult result = readProjectFile(bytes);
    return result.succeeded() && result.workbook ? 0 : 1;
}
