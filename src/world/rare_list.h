// A list that most objects leave empty (the comments before a block, the
// lines the reader keeps, a kept block's lines, the option slots). An object
// record holds several, so an empty one costs a pointer instead of a
// vector's three; it reads as a const std::vector wherever one is wanted.
// Emptied, it lets its storage go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

template <typename T> class rare_list {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;  // the items are changed through [] alone

    rare_list() = default;
    rare_list(const std::vector<T> &items) { *this = items; }
    rare_list(const rare_list &other) { *this = other.all(); }
    rare_list(rare_list &&) noexcept = default;
    rare_list &operator=(const rare_list &other)
    {
        if (this != &other)
            *this = other.all();
        return *this;
    }
    rare_list &operator=(rare_list &&) noexcept = default;
    rare_list &operator=(const std::vector<T> &items)
    {
        return *this = std::vector<T>(items);
    }
    rare_list &operator=(std::vector<T> &&items)
    {
        if (items.empty())
            items_.reset();
        else if (items_)
            *items_ = std::move(items);
        else
            items_ = std::make_unique<std::vector<T>>(std::move(items));
        return *this;
    }

    const std::vector<T> &all() const
    {
        static const std::vector<T> none;
        return items_ ? *items_ : none;
    }
    operator const std::vector<T> &() const { return all(); }
    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return all().begin(); }
    const_iterator end() const { return all().end(); }
    const T *data() const { return all().data(); }
    const T &operator[](size_t k) const { return (*items_)[k]; }
    T &operator[](size_t k) { return (*items_)[k]; }
    const T &front() const { return items_->front(); }
    const T &back() const { return items_->back(); }

    void push_back(T item) { edit().push_back(std::move(item)); }
    // Room for n items at once, for a list about to grow item by item.
    void reserve(size_t n) { edit().reserve(n); }
    void resize(size_t n, const T &fill = T())
    {
        if (n == 0)
            clear();
        else
            edit().resize(n, fill);
    }
    void clear() { items_.reset(); }

private:
    std::vector<T> &edit()
    {
        if (!items_)
            items_ = std::make_unique<std::vector<T>>();
        return *items_;
    }

    std::unique_ptr<std::vector<T>> items_;
};

template <typename T> bool operator==(const rare_list<T> &a, const rare_list<T> &b)
{
    return a.all() == b.all();
}
template <typename T> bool operator==(const rare_list<T> &a, const std::vector<T> &b)
{
    return a.all() == b;
}
template <typename T> bool operator==(const std::vector<T> &a, const rare_list<T> &b)
{
    return a == b.all();
}
template <typename T> bool operator!=(const rare_list<T> &a, const rare_list<T> &b)
{
    return !(a == b);
}

// The lines of a kept block: a rare_list whose every change gives it a new
// stamp, and whose copies keep it. Two lists with one stamp hold the same
// lines, so what was worked out from one (a drawing's geometry) serves the
// other, however the memory of records and lines is reused.
class stamped_lines : public rare_list<std::string> {
public:
    stamped_lines() = default;
    stamped_lines(const stamped_lines &) = default;
    stamped_lines(stamped_lines &&) noexcept = default;
    stamped_lines &operator=(const stamped_lines &) = default;
    stamped_lines &operator=(stamped_lines &&) noexcept = default;
    stamped_lines &operator=(std::vector<std::string> lines)
    {
        rare_list::operator=(std::move(lines));
        restamp();
        return *this;
    }

    uint64_t stamp() const { return stamp_; }

    std::string &operator[](size_t k)
    {
        restamp();
        return rare_list::operator[](k);
    }
    const std::string &operator[](size_t k) const { return rare_list::operator[](k); }
    void push_back(std::string line)
    {
        rare_list::push_back(std::move(line));
        restamp();
    }
    void resize(size_t n)
    {
        rare_list::resize(n);
        restamp();
    }
    void clear()
    {
        rare_list::clear();
        restamp();
    }

private:
    void restamp()
    {
        static uint64_t last;
        stamp_ = ++last;
    }

    uint64_t stamp_ = 0;  // 0: never set, and empty
};
