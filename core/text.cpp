#include "text.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <stdexcept>

// The length of a text is an int: a longer one is refused before any
// buffer is made or written.
static int fitting(size_t count)
{
    if (count > static_cast<size_t>(INT_MAX))
        throw std::length_error("String: text longer than int can count");
    return static_cast<int>(count);
}

// A buffer of room for `size` characters and a terminator, holding the
// empty text.
void String::make(int size)
{
    if (size < 0)
        size = 0;
    length = size;
    room = static_cast<size_t>(size) + 1;
    char_ptr = new char[room];
    char_ptr[0] = 0;
}

String::String(const char* text)
{
    make(fitting(strlen(text)));
    strcpy(char_ptr, text);
}

String::String(String* text) : String(*text) {}

String::String(const String& Other_String)
{
    make(Other_String.length);
    strcpy(char_ptr, Other_String.char_ptr);
}

String::String(int size) { make(size); }

String::~String() { delete[] char_ptr; }

String& String::operator=(const String& other)
{
    if (this != &other) {
        size_t bigger = static_cast<size_t>(other.length) + 1;
        char* text = new char[bigger];
        strcpy(text, other.char_ptr);
        delete[] char_ptr;
        char_ptr = text;
        length = other.length;
        room = bigger;
    }
    return *this;
}

String String::operator+(String& Arg)
{
    String sum(fitting(static_cast<size_t>(length) + static_cast<size_t>(Arg.length)));
    strcpy(sum.char_ptr, char_ptr);
    strcat(sum.char_ptr, Arg.char_ptr);
    return sum;
}

String String::operator+(const char* cp)
{
    String sum(fitting(static_cast<size_t>(length) + strlen(cp)));
    strcpy(sum.char_ptr, char_ptr);
    strcat(sum.char_ptr, cp);
    return sum;
}

int String::Get_len()
{
    length = static_cast<int>(strlen(char_ptr));
    return length;
}

void String::INSERT_CHAR(int atposition, char character)
{
    int n = static_cast<int>(strlen(char_ptr));
    if (atposition < 0 || atposition > n)
        return;
    fitting(static_cast<size_t>(n) + 1);  // the longer text must still fit
    size_t needed = static_cast<size_t>(n) + 2;
    if (needed > room) {
        // No room for one more character: move the text to a larger buffer,
        // doubled but never past the room of the longest text.
        size_t most = static_cast<size_t>(INT_MAX) + 1;
        size_t bigger = 2 * room > most ? most : 2 * room;
        if (bigger < needed)
            bigger = needed;
        char* text = new char[bigger];
        memcpy(text, char_ptr, n + 1);
        delete[] char_ptr;
        char_ptr = text;
        room = bigger;
    }
    for (int i = n; i >= atposition; i--)
        char_ptr[i + 1] = char_ptr[i];
    char_ptr[atposition] = character;
    length = n + 1;
}

void String::DELETE_CHAR(int atposition)
{
    int n = static_cast<int>(strlen(char_ptr));
    if (atposition >= 0 && atposition < n) {
        for (int i = atposition; i < n; i++)
            char_ptr[i] = char_ptr[i + 1];
        length = n - 1;
    } else {
        length = n;
    }
}

void charinstrat(unsigned char c, unsigned char* str, int p)
{
    if (p < 0 || p > 4)
        return;
    int top = str[4] == 0 ? 3 : 4;
    for (int x = top; x > p; x--)
        str[x] = str[x - 1];
    str[p] = c;
}

char* dtoa(double num, char* str, int ndig)
{
    int point = 0;
    int sign = 0;
    const char* digits = fcvt(num, ndig, &point, &sign);
    int count = static_cast<int>(strlen(digits));

    char* out = str;
    *out = 0;
    if (sign)
        *out++ = '-';
    if (point >= 0 && point < count) {
        memcpy(out, digits, point);
        out += point;
        *out++ = '.';
        strcpy(out, digits + point);
    } else if (point < 0) {
        // Point, the zeros before the first digit, then the digits; the
        // scratch is sized for however many zeros fcvt reports.
        int zeros = -point;
        char* scratch = new char[1 + zeros + count + 1];
        scratch[0] = '.';
        memset(scratch + 1, '0', zeros);
        strcpy(scratch + 1 + zeros, digits);
        strcpy(out, scratch);
        delete[] scratch;
    } else {
        strcpy(out, digits);
    }
    return str;
}
