// expat_parse_only FILE: reads the file whole and parses it with expat and empty handlers,
// nothing else. The yardstick the command line's start-up and export are measured against
// (bench/cli_bench.cpp): a program cannot estimate a project faster than it can read it.

#include <expat.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

void XMLCALL onStart(void *, const XML_Char *, const XML_Char **) {}
void XMLCALL onEnd(void *, const XML_Char *) {}
void XMLCALL onText(void *, const XML_Char *, int) {}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: expat_parse_only FILE\n", stderr);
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

    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) !=
                        XML_STATUS_ERROR;
    XML_ParserFree(parser);
    return parsed ? 0 : 1;
}
