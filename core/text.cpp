#include "text.h"

#include <stdlib.h>
#include <string.h>

// A buffer of room for `size` characters and a terminator, holding the
// empty text.
void String::make(int size)
{
    if (size < 0)
        size = 0;
    length = size;
    room = size + 1;
    char_ptr = new char[room];
    char_ptr[0] = 0;
}

String::String(const char* text)
{
    make(static_cast<int>(strlen(text)));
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
        char* text = new char[other.length + 1];
        strcpy(text, other.char_ptr);
        delete[] char_ptr;
        char_ptr = text;
        length = other.length;
        room = other.length + 1;
    }
    return *this;
}

String String::operator+(String& Arg)
{
    String sum(length + Arg.length);
    strcpy(sum.char_ptr, char_ptr);
    strcat(sum.char_ptr, Arg.char_ptr);
    return sum;
}

String String::operator+(const char* cp)
{
    String sum(length + static_cast<int>(strlen(cp)));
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
    if (n + 2 > room) {
        // No room for one more character: move the text to a larger buffer.
        int bigger = n + 2 > 2 * room ? n + 2 : 2 * room;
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
        for (int i = atposition + 1; i <= n; i++)
            char_ptr[i - 1] = char_ptr[i];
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
