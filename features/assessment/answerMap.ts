/** The answers of an attempt: question id → index of the chosen option, counted from 0. */
export type AnswerMap = Record<string, number>;
