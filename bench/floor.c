/* The floor of the benchmark in plain C: what bench/floor.cpp does, without
 * the start-up of the C++ runtime and its streams, so that the ratio to it is
 * the whole cost of the program over the input and output it cannot avoid.
 *
 *   bench-floor-c SAVED_REPORT SAVED_CONSOLE
 *
 * Run in a working directory laid out for kestrolan, it reads the input data
 * file, the soil characteristics file, the geological column file that the
 * input names, the side friction table and the two tip tables of the pile's
 * kind, each once; then it replaces the report file named by the input with
 * the bytes of SAVED_REPORT (a report that a real run wrote beforehand) and
 * writes the bytes of SAVED_CONSOLE (that run's console output) to standard
 * output. It calculates nothing.
 */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The whole file at path into a new buffer; its length in *size. NULL when it
 * cannot be read (the message is written). */
static char* read_whole(const char* path, size_t* size)
{
    FILE* in = fopen(path, "rb");
    char* text = NULL;
    size_t used = 0;
    size_t room = 0;
    if (in == NULL) {
        fprintf(stderr, "bench-floor-c: cannot read %s\n", path);
        return NULL;
    }
    for (;;) {
        size_t got;
        if (used == room) {
            char* grown;
            room = room ? room * 2 : 65536;
            grown = realloc(text, room + 1);
            if (grown == NULL) {
                free(text);
                fclose(in);
                fprintf(stderr, "bench-floor-c: out of memory reading %s\n", path);
                return NULL;
            }
            text = grown;
        }
        got = fread(text + used, 1, room - used, in);
        used += got;
        if (got == 0 || feof(in))
            break;
    }
    if (ferror(in)) {
        free(text);
        fclose(in);
        fprintf(stderr, "bench-floor-c: cannot read %s\n", path);
        return NULL;
    }
    fclose(in);
    text[used] = '\0';
    *size = used;
    return text;
}

/* The n-th value (from 1) of the input data file into out: a word (a run of
 * characters other than white space) that opens with '<', up to the next '>'
 * in the same word. An empty text when there is none. */
static void input_value(const char* input, int n, char* out, size_t room)
{
    const char* p = input;
    int count = 0;
    out[0] = '\0';
    for (;;) {
        const char* start;
        const char* end;
        const char* close;
        size_t length;
        while (*p != '\0' && isspace((unsigned char)*p))
            p++;
        if (*p == '\0')
            return;
        start = p;
        while (*p != '\0' && !isspace((unsigned char)*p))
            p++;
        end = p;
        if (start[0] != '<' || end - start < 2 || ++count != n)
            continue;
        close = memchr(start + 2, '>', (size_t)(end - start - 2));
        if (close == NULL)
            close = end;
        length = (size_t)(close - start - 1);
        if (length >= room)
            length = room - 1;
        memcpy(out, start + 1, length);
        out[length] = '\0';
        return;
    }
}

int main(int argc, char* argv[])
{
    static const char* const driven_tables[] = {"tables/tabl1svp.txt", "tables/tabl1svg.txt"};
    static const char* const bored_tables[] = {"tables/tabl6.txt", "tables/tabl7.txt"};
    const char* const* tip_tables;
    const char* files[5];
    char kind[64];
    char column_file[1024];
    char report_file[1024];
    char* input;
    char* report;
    char* console;
    size_t size = 0;
    size_t report_size = 0;
    size_t console_size = 0;
    size_t bytes_read = 0;
    FILE* out;
    int i;

    if (argc != 3) {
        fprintf(stderr, "usage: %s SAVED_REPORT SAVED_CONSOLE\n", argv[0]);
        return 2;
    }
    input = read_whole("dan/inpdata.txt", &size);
    if (input == NULL)
        return 1;
    input_value(input, 1, kind, sizeof kind);
    input_value(input, 4, column_file, sizeof column_file);
    input_value(input, 5, report_file, sizeof report_file);
    free(input);

    tip_tables = atoi(kind) == 1 ? driven_tables : bored_tables;
    files[0] = "dan/geolch1.txt";
    files[1] = column_file;
    files[2] = "tables/tabl2_f.txt";
    files[3] = tip_tables[0];
    files[4] = tip_tables[1];
    for (i = 0; i < 5; i++) {
        char* text = read_whole(files[i], &size);
        if (text == NULL)
            return 1;
        bytes_read += size;
        free(text);
    }

    report = read_whole(argv[1], &report_size);
    console = read_whole(argv[2], &console_size);
    if (report == NULL || console == NULL)
        return 1;

    remove(report_file);
    out = fopen(report_file, "wb");
    if (out == NULL || fwrite(report, 1, report_size, out) != report_size || fclose(out) != 0) {
        fprintf(stderr, "bench-floor-c: cannot write %s\n", report_file);
        return 1;
    }
    if (fwrite(console, 1, console_size, stdout) != console_size || fflush(stdout) != 0)
        return 1;
    free(report);
    free(console);
    return bytes_read > 0 ? 0 : 1;
}
