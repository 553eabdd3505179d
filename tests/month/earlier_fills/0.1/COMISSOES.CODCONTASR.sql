-- The commission rows of orders written before a row named its instalment, in both ledgers
-- (COMISSOES, the sellers', and COMIARQ, the architects').
--
-- An order's posting wrote its receivables and, beside each, one row of each ledger, in step: the
-- k-th row of an order and ledger (by key) belongs to the k-th receivable the posting wrote (by
-- key). Since then a receivable may have taken another due date ("Alterar Dados") and a receipt's
-- reversal or an alteration by hand may have left it looking like a charge entered by hand (SEQU 0,
-- no down payment's TIPO '1'); charges entered by hand with the order's number and programmed
-- instalments, split off another (TIPO '6', or '0' once a receipt on one was reversed), own no row.
-- So each row takes, among the order's receivables no row of its ledger names yet (programmed
-- instalments left out):
--   - the k-th of them all, when they are as many as the order's rows (all the order's own);
--   - the k-th of those the order certainly wrote (a down payment, an instalment on terms, a cash
--     sale, issued on the order's date as its rows were), when those are as many as the rows (the
--     others are charges entered by hand, or programmed instalments);
--   - otherwise the k-th of those due on its day (DATA_VENCIMENTO), when that day has as many of
--     them as rows; otherwise none: the data cannot tell, and the receipt keeps the earlier rule
--     for a row that names no instalment.
--
-- A row the posting left without a state (the down payment's and the cash sale's seller rows)
-- takes its instalment's: pending while it is open, released once it is settled, on the day of its
-- last receipt and with what was received on it.
--
-- Each row's instalment is found first and kept negative (so that the rows linked meanwhile do
-- not hide their instalments from the next rows of the order), then made the key. The row being
-- worked on is named in the context variable LINHA, which a failure reports.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE LEDGER CHAR(1);
  DECLARE VARIABLE ROW_KEY INTEGER;
  DECLARE VARIABLE ORDER_KEY INTEGER;
  DECLARE VARIABLE DUE DATE;
  DECLARE VARIABLE ISSUED DATE;
  DECLARE VARIABLE IN_ORDER INTEGER;
  DECLARE VARIABLE IN_DAY INTEGER;
  DECLARE VARIABLE ORDER_ROWS INTEGER;
  DECLARE VARIABLE DAY_ROWS INTEGER;
  DECLARE VARIABLE OWN INTEGER;
  DECLARE VARIABLE OTHERS INTEGER;
  DECLARE VARIABLE DUE_THAT_DAY INTEGER;
  DECLARE VARIABLE STATE CHAR(1);
  DECLARE VARIABLE PAID_ON DATE;
  DECLARE VARIABLE PAID DOUBLE PRECISION;
  DECLARE VARIABLE INSTALMENT INTEGER;
  DECLARE VARIABLE SETTLED CHAR(1);
  DECLARE VARIABLE LAST_RECEIPT DATE;
  DECLARE VARIABLE RECEIVED DOUBLE PRECISION;
BEGIN
  FOR SELECT 'S', CODIGO, C_VENDA, DATA_VENCIMENTO, DATA,
             ROW_NUMBER() OVER (PARTITION BY C_VENDA ORDER BY CODIGO),
             ROW_NUMBER() OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO ORDER BY CODIGO),
             COUNT(*) OVER (PARTITION BY C_VENDA),
             COUNT(*) OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO),
             HIST_PGTO, DATA_PGTO, VALOR_PGTO
        FROM COMISSOES
       WHERE TIPO = '2' AND C_VENDA IS NOT NULL AND CODCONTASR IS NULL
      UNION ALL
      SELECT 'A', CODIGO, C_VENDA, DATA_VENCIMENTO, DATA,
             ROW_NUMBER() OVER (PARTITION BY C_VENDA ORDER BY CODIGO),
             ROW_NUMBER() OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO ORDER BY CODIGO),
             COUNT(*) OVER (PARTITION BY C_VENDA),
             COUNT(*) OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO),
             HIST_PGTO, DATA_PGTO, VALOR_PGTO
        FROM COMIARQ
       WHERE TIPO = '2' AND C_VENDA IS NOT NULL AND CODCONTASR IS NULL
        INTO :LEDGER, :ROW_KEY, :ORDER_KEY, :DUE, :ISSUED, :IN_ORDER, :IN_DAY, :ORDER_ROWS, :DAY_ROWS,
             :STATE, :PAID_ON, :PAID
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA',
                    'código ' || ROW_KEY || ' da tabela ' || IIF(LEDGER = 'S', 'COMISSOES', 'COMIARQ'));
    -- The order's receivables no row of the ledger named before this fill: those it certainly
    -- wrote, and the others.
    SELECT COUNT(IIF((COALESCE(r.TIPO, '0') IN ('1', '3') OR COALESCE(r.SEQU, 0) >= 1) AND r.DTLAN IS NOT DISTINCT FROM :ISSUED, 1, NULL)),
           COUNT(IIF((COALESCE(r.TIPO, '0') IN ('1', '3') OR COALESCE(r.SEQU, 0) >= 1) AND r.DTLAN IS NOT DISTINCT FROM :ISSUED, NULL, 1))
      FROM CONTASR r
     WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6'
       AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
       AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO)
      INTO :OWN, :OTHERS;
    INSTALMENT = NULL;
    IF (ORDER_ROWS = OWN + OTHERS OR ORDER_ROWS = OWN) THEN
      SELECT CODIGO, HIST_PGTO, DTPGTO, VALOR_PG FROM (
          SELECT r.CODIGO, r.HIST_PGTO, r.DTPGTO, r.VALOR_PG, ROW_NUMBER() OVER (ORDER BY r.CODIGO) AS PLACE
            FROM CONTASR r
           WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6'
             AND (:ORDER_ROWS = :OWN + :OTHERS OR (COALESCE(r.TIPO, '0') IN ('1', '3') OR COALESCE(r.SEQU, 0) >= 1) AND r.DTLAN IS NOT DISTINCT FROM :ISSUED)
             AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
             AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO))
       WHERE PLACE = :IN_ORDER
        INTO :INSTALMENT, :SETTLED, :LAST_RECEIPT, :RECEIVED;
    ELSE IF (DUE IS NOT NULL) THEN BEGIN
      SELECT COUNT(*) FROM CONTASR r
       WHERE r.C_VENDA = :ORDER_KEY AND r.DTVEN = :DUE AND COALESCE(r.TIPO, '0') <> '6'
         AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
         AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO)
        INTO :DUE_THAT_DAY;
      IF (DUE_THAT_DAY = DAY_ROWS) THEN
        SELECT CODIGO, HIST_PGTO, DTPGTO, VALOR_PG FROM (
            SELECT r.CODIGO, r.HIST_PGTO, r.DTPGTO, r.VALOR_PG, ROW_NUMBER() OVER (ORDER BY r.CODIGO) AS PLACE
              FROM CONTASR r
             WHERE r.C_VENDA = :ORDER_KEY AND r.DTVEN = :DUE AND COALESCE(r.TIPO, '0') <> '6'
               AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
               AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO))
         WHERE PLACE = :IN_DAY
          INTO :INSTALMENT, :SETTLED, :LAST_RECEIPT, :RECEIVED;
    END
    IF (INSTALMENT IS NOT NULL) THEN BEGIN
      IF (COALESCE(TRIM(STATE), '') = '' AND SETTLED = '1') THEN BEGIN
        STATE = '1';
        PAID_ON = LAST_RECEIPT;
        PAID = ROUND(COALESCE(RECEIVED, 0), 2);
      END ELSE IF (COALESCE(TRIM(STATE), '') = '') THEN
        STATE = '0';
      IF (LEDGER = 'S') THEN
        UPDATE COMISSOES SET CODCONTASR = -:INSTALMENT, HIST_PGTO = :STATE, DATA_PGTO = :PAID_ON, VALOR_PGTO = :PAID
         WHERE CODIGO = :ROW_KEY;
      ELSE
        UPDATE COMIARQ SET CODCONTASR = -:INSTALMENT, HIST_PGTO = :STATE, DATA_PGTO = :PAID_ON, VALOR_PGTO = :PAID
         WHERE CODIGO = :ROW_KEY;
    END
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
  UPDATE COMISSOES SET CODCONTASR = -CODCONTASR WHERE CODCONTASR < 0;
  UPDATE COMIARQ SET CODCONTASR = -CODCONTASR WHERE CODCONTASR < 0;
END^
SET TERM ; ^
