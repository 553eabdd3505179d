-- Received cheques that an earlier version handed to a supplier in a bill's payment kept no bill
-- (CODCONTASP): in hand again by a reversal of their write-off, they could be handed on or deposited
-- a second time while the bill stays paid with them. Each one gets its bill where exactly one bill
-- matches it and it is the only such cheque to match that bill: the bill of the supplier it was
-- handed to (DESTINO, written as the supplier's name, or "Pgto de " and the name, cut to 50
-- characters), with as much paid as the cheque is worth, paid (DTPAG) no earlier than the day the
-- cheque came in, and named by no cheque that has its bill already. A payment of that supplier
-- reversed since the cheque came in (a negative debit, LANDEB, of the supplier) may have been the
-- cheque's: its bill is unpaid now, and the paid bill that matches may have been paid otherwise, so
-- the data cannot tell: the cheque takes no bill. Every cheque left without one is marked
-- REPASSE_SEM_CONTA = 'S': the reversal of its write-off asks whether that payment was reversed.

SET TERM ^ ;

-- The cheques written off to a supplier with no bill kept: 'P' while their bills are looked for.
-- (The suppliers' names are read once; CODCONTASP + 0 keeps its index, useless here, out of it.)
EXECUTE BLOCK AS
  DECLARE CHEQUE INTEGER;
BEGIN
  FOR SELECT DISTINCT c.CODIGO
      FROM CHEQUES c
      JOIN (SELECT DISTINCT NOMFOR FROM CONTASP) p
        ON SUBSTRING(p.NOMFOR FROM 1 FOR 42) =
           SUBSTRING(CASE WHEN c.DESTINO STARTING WITH 'Pgto de ' THEN SUBSTRING(c.DESTINO FROM 9) ELSE c.DESTINO END
                     FROM 1 FOR 42)
      WHERE c.BX = '1' AND c.CODCONTASP + 0 IS NULL AND c.CODCAIXA_ENTRADA IS NULL
        AND c.DESTINO NOT STARTING WITH 'Transferencia para conta = '
        AND (c.DESTINO = SUBSTRING(p.NOMFOR FROM 1 FOR 50) OR c.DESTINO = SUBSTRING('Pgto de ' || p.NOMFOR FROM 1 FOR 50))
      INTO :CHEQUE
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || CHEQUE || ' da tabela CHEQUES');
    UPDATE CHEQUES SET REPASSE_SEM_CONTA = 'P' WHERE CODIGO = :CHEQUE;
  END
END^

-- Each cheque with exactly one matching bill that matches no other cheque takes that bill.
EXECUTE BLOCK AS
  DECLARE CHEQUE INTEGER;
  DECLARE BILL INTEGER;
BEGIN
  FOR WITH REVERSED AS (
        SELECT NOMFOR, MAX(DTLAN) AS LATEST FROM LANDEB WHERE DEBIT < 0 AND NOMFOR IS NOT NULL GROUP BY NOMFOR),
      MATCHES AS (
        SELECT c.CODIGO AS CHEQUE, p.CODIGO AS BILL
        FROM CHEQUES c
        JOIN CONTASP p
          ON SUBSTRING(p.NOMFOR FROM 1 FOR 42) =
             SUBSTRING(CASE WHEN c.DESTINO STARTING WITH 'Pgto de ' THEN SUBSTRING(c.DESTINO FROM 9) ELSE c.DESTINO END
                       FROM 1 FOR 42)
         AND ROUND(COALESCE(p.CREDI, 0), 2) = ROUND(c.VALOR, 2)
        WHERE c.REPASSE_SEM_CONTA = 'P' AND ROUND(c.VALOR, 2) > 0
          AND (c.DESTINO = SUBSTRING(p.NOMFOR FROM 1 FOR 50) OR c.DESTINO = SUBSTRING('Pgto de ' || p.NOMFOR FROM 1 FOR 50))
          AND (p.DTPAG IS NULL OR c.DATA IS NULL OR p.DTPAG + 1 > c.DATA)
          AND NOT EXISTS (SELECT 1 FROM CHEQUES x WHERE x.CODCONTASP = p.CODIGO AND x.REPASSE_SEM_CONTA IS DISTINCT FROM 'P')
          AND NOT EXISTS (SELECT 1 FROM REVERSED r WHERE r.NOMFOR = p.NOMFOR AND (c.DATA IS NULL OR r.LATEST + 1 > c.DATA)))
      SELECT a.CHEQUE, a.BILL
      FROM (SELECT CHEQUE, MIN(BILL) AS BILL FROM MATCHES GROUP BY CHEQUE HAVING COUNT(*) = 1) a
      JOIN (SELECT BILL FROM MATCHES GROUP BY BILL HAVING COUNT(*) = 1) b ON b.BILL = a.BILL
      INTO :CHEQUE, :BILL
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || CHEQUE || ' da tabela CHEQUES');
    UPDATE CHEQUES SET CODCONTASP = :BILL WHERE CODIGO = :CHEQUE;
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
END^

UPDATE CHEQUES SET REPASSE_SEM_CONTA = CASE WHEN CODCONTASP IS NULL THEN 'S' END WHERE REPASSE_SEM_CONTA = 'P'^

SET TERM ; ^
