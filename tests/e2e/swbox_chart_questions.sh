# The menu's answers that the swbox chart scripts give over and over, sourced
# after lib.sh once a program runs in the tmux session.

# Waits for PROMPT, then types ANSWER and Enter.
answer() {
    e2e_wait_for "$1"
    [ -n "$2" ] && e2e_type "$2"
    e2e_send Enter
}

# The chart questions: person 1 (Victoria), box type 1, width 20, names in
# capitals, no spouse numbers, no code numbers, three generations.
chart_of_victoria() {
    answer "descendant Box Tree chart for:" 1
    answer "Box type 1 or box type 2" 1
    answer "Width of each box to be how many characters?" 20
    answer "Show descendant's names as UPPERCASE" Y
    answer "which spouse produced which kids?" N
    answer "Show code numbers?" N
    answer "Print how many generations? (2-6)" 3
}

# A new name for the disk file: Esc blanks the proposed one.
file_name() {
    e2e_wait_for "Output will go to file:"
    sleep 0.2
    e2e_send Escape
    sleep 0.2
    e2e_type "$1"
    e2e_send Enter
}

# The main menu again, showing TEXT (the output it is set to): back_at_menu TEXT.
back_at_menu() {
    e2e_wait_for "B - Box tree printout" 20
    e2e_wait_for "$1"
}
